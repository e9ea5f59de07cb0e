# cmake -DENTREE=<file> -DSORTIE=<file.cpp> -DNOM=<name> -P embarque.cmake:
# writes a source that holds the bytes of <file> as the array <name>, and
# their count as taille_<name>, declared in platform/<name>.h.
file(READ ${ENTREE} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," octets "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" octets "${octets}")
get_filename_component(source ${ENTREE} NAME)
file(WRITE ${SORTIE} "// Written by the build from ${source}.\n#include \"platform/${NOM}.h\"\n\n"
  "const unsigned char ${NOM}[] = {\n${octets}};\nconst std::size_t taille_${NOM} = sizeof ${NOM};\n")

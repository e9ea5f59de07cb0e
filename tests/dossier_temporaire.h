// A folder of its own for a test: made on construction and made the current
// folder, removed with everything in it on destruction, the former current
// folder put back. Shared by the test programs that write files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class DossierTemporaire {
public:
    // prefixe: the start of the folder's name in the temporary folder. A folder
    // that cannot be made ends the test program: removing a fallback such as
    // /tmp itself afterwards would be far worse.
    explicit DossierTemporaire(const char* prefixe = "plovix-test") {
        std::string modele = (std::filesystem::temp_directory_path() / (std::string(prefixe) + "-XXXXXX")).string();
        if (mkdtemp(modele.data()) == nullptr) std::abort();
        chemin_ = modele;
        ancien_ = std::filesystem::current_path();
        std::filesystem::current_path(chemin_);
    }
    ~DossierTemporaire() {
        std::filesystem::current_path(ancien_);
        std::error_code ignore;
        // A test may have made the folder read-only.
        std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all, ignore);
        std::filesystem::remove_all(chemin_, ignore);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }  // the folder made

private:
    std::filesystem::path chemin_;
    std::filesystem::path ancien_;
};

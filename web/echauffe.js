// The page's warm-up, in a worker of its own: it makes a second instance of
// the module the page has compiled (posted here) and has it draw surfaces
// headless (plovix_echauffe). The browser compiles a function with its
// optimising compiler once the function has run a while, and both instances
// run that code, so the page's first DRAW of a surface runs it too; this
// instance's memory, screen and settings are its own. It says when it is done
// and ends.
self.onmessage = ({ data: module }) => {
  self.Module = {
    instantiateWasm: (imports, recoit) => {
      WebAssembly.instantiate(module, imports).then((instance) => recoit(instance, module));
      return {};
    },
    noInitialRun: true,
    onRuntimeInitialized: () => {
      Module.ccall('plovix_echauffe', null, [], []);
      self.postMessage('fini');
      self.close();
    },
    print: () => {},
    printErr: () => {},
  };
  self.importScripts('plovix.js');
};

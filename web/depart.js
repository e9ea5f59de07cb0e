// Opened from a file, the browser runs no module, so page.js never starts:
// this plain script, which does run, says so instead. From a server, page.js
// and the table of keys it imports (touches.js) come as the site's other
// files: when one is missing, page.js never starts either, and this says it
// in page.js's own words for a missing file.
if (window.location.protocol === 'file:') {
  document.getElementById('etat-texte').textContent = 'PLOVIX runs from a web server, not from a file ' +
    'opened in the browser: serve this folder (for example with python3 -m http.server) and open its address.';
} else {
  document.addEventListener('error', (e) => {
    if (!(e.target instanceof HTMLScriptElement) || e.target.type !== 'module') return;
    document.getElementById('etat-texte').textContent = 'PLOVIX could not be loaded: this site does not hold ' +
      'all of its files. Reload the page later, or tell whoever runs the site.';
  }, true);
}

// Opened from a file, the browser runs no module, so page.js never starts:
// this plain script, which does run, says so instead.
if (window.location.protocol === 'file:') {
  document.getElementById('etat-texte').textContent = 'PLOVIX runs from a web server, not from a file ' +
    'opened in the browser: serve this folder (for example with python3 -m http.server) and open its address.';
}

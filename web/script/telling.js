// The telling of a finished diagram's count to a screen reader, once,
// without moving the focus: in a plain live region, the page's "told".
//
// The region is busy while a run draws, and stops being busy two frames
// before the count. Orca 48 keeps what it learns of an object, as which
// document the browser's window shows, until the page changes its tree or
// something in it changes busy; as a page loads, Firefox's window has its
// title a moment before it names the document, and what Orca learns then has
// it drop a later count as another tab's. The change of busy has it ask
// again; the two frames have the browser send that change before the count.
//
// The first count comes a second and a half after the load event, a guess at
// when Orca has said what it says of a loaded page (its name, its landmark,
// the focused button): each of those cuts short what is being said. The
// same count again is heard because the browser sees the clear first; and
// the region is a plain live region, not a status: Orca 47 drops a status's
// change within 0.1 s of another in the same browser (Firefox's own status
// bar, as the page loads), not a live region's.
const quilletTelling = ((told) => {
  "use strict";
  let runs = 0;
  const settled = new Promise((resolve) => {
    const later = () => setTimeout(resolve, 1500);
    if (document.readyState === "complete") later();
    else addEventListener("load", later, { once: true });
  });
  const twoFrames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));

  return {
    // The last count is withdrawn: a run has started, or the program ended.
    withdraw() {
      runs += 1;
      told.textContent = "";
      told.setAttribute("aria-busy", "true");
    },
    tell(text) {
      const run = runs;
      const current = () => run === runs;  // (not after a later run, or End)
      settled.then(twoFrames).then(() => current() && told.setAttribute("aria-busy", "false"))
        .then(twoFrames).then(() => current() && (told.textContent = text));
    },
  };
})(document.getElementById("told"));

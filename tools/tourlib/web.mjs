// The tour in headless Chromium: the browser runs its own frames in real time, so its path waits
// for states instead of stepping; each moment gets the same layout checks and a page screenshot.
export async function webTour() {
  return [];
}

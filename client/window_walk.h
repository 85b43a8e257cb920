#pragma once
// The walk every scan of the client's windows makes: from a first window,
// one "next" at a time, at most `cap` steps, to the first window that passes
// the test. Before each window is tested the bot's pending events get a turn
// (`turn`), so that a scan over many windows never holds the timers up.
namespace vantors {

template <class Window, class Next, class Test, class Turn>
Window WalkWindows(Window first, Next next, Test passes, Turn turn, int cap) {
  Window candidate = first;
  for (int step = 0; candidate && step < cap; ++step) {
    turn();
    if (passes(candidate)) return candidate;
    // A window that went away meanwhile ends the walk: it has no next.
    candidate = next(candidate);
  }
  return Window{};
}

}  // namespace vantors

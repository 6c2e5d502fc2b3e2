// How the module's host callbacks take their steps: each step's failure (a toolkit exception, a
// host failure, memory) ends that step only, and the callback goes on with the next one.
// Nothing unwinds into the host's frames.
#ifndef EXTENSION_GUARDEDSTEP_H
#define EXTENSION_GUARDEDSTEP_H

// Runs the step; true when it ran to its end.
template <class Step>
bool runGuarded(Step&& step) noexcept {
  try {
    step();
    return true;
  } catch (...) {
    return false;
  }
}

#endif

#pragma once

// The designer, the server and the console are one build. Behaviour that
// only the designer has (design-time values, node repaints, the start and
// end events of a run) is chosen at run time by this switch, which only the
// designer turns on, once at start.
bool IsDesignMode();
void SetDesignMode(bool on);

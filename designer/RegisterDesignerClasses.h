#pragma once

// Registers the connection classes and then the action classes with their
// editor frames, once per program run however many windows are made.
void RegisterDesignerClasses();

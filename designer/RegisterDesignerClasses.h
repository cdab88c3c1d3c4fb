#pragma once

// Registers the connection classes and then the action classes with their
// editor frames (through the lookup the editor library installed), once per
// program run however many windows are made.
void RegisterDesignerClasses();

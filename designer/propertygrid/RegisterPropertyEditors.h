#pragma once

// Enters the editors of the standard property types into the editor
// registry (integers of 64 bits, captions, component references, modal
// results, colours, fonts, dates, shortcuts, font names, character sets,
// tab orders, times, date-times, component names, cursors, brush and pen
// styles, collections, menu items and string lists, in that order), the
// colour and character-set types as integer types, and the store of
// event-handler names (TMethods) as a stored class. Programs call it once
// at start, before other editors are registered; calling it again does
// nothing.
void RegisterPropertyEditors();

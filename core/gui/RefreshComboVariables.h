#pragma once

class QComboBox;
class TJuxtornScript;

// Refills an editor's combo box with the values the script's actions offer
// ("Action.Field"), keeping its text: the item equal to the text is
// selected, and an editable box keeps a text that no item has.
void RefreshComboVariables(TJuxtornScript &script, QComboBox *c);

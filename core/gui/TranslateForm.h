#pragma once

class QWidget;

// Passes the caption and the texts of a form's (or panel's, or message
// box's) controls through the installed translator; does nothing when none
// is installed.
void TranslateForm(QWidget *Form);
void TranslatePanel(QWidget *Panel);

#pragma once

#include "core/gui/FileDialogs.h"

class QFileDialog;

// The designer program's file dialogs. A save dialog takes the suffix of
// its filter's first pattern as its default suffix, so a name typed without
// one gets it inside the dialog and the dialog's question before
// overwriting is about the file that will be written; the name it returns
// is final. Open and folder dialogs are the platform's.
class DesignerFileDialogs : public FileDialogs
{
public:
    QString OpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) override;
    QString SaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) override;
    QString ExistingFolder(QWidget *parent, const QString &caption, const QString &folder) override;

    // Sets a dialog up to save a file of the filter's kind.
    static void PrepareSaveDialog(QFileDialog &dialog, const QString &filter);
    // "Juxtorn script (*.juxscript)" gives "juxscript"; empty when the first
    // pattern names no plain suffix ("*", "*.*").
    static QString DefaultSuffixOf(const QString &filter);
};

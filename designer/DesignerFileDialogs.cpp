/*
 * Asks for file and folder names through Qt's dialogs, giving back an empty string when the user
 * cancels. Opening a file and choosing a folder use Qt's ready-made calls, while saving builds its
 * own dialog so that PrepareSaveDialog can set the default suffix that DefaultSuffixOf reads from
 * the filter.
 */
#include "designer/DesignerFileDialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

QString DesignerFileDialogs::OpenFileName(QWidget *parent, const QString &caption,
                                          const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString DesignerFileDialogs::SaveFileName(QWidget *parent, const QString &caption,
                                          const QString &folder, const QString &filter)
{
    QFileDialog dialog(parent, caption, folder);
    PrepareSaveDialog(dialog, filter);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString DesignerFileDialogs::ExistingFolder(QWidget *parent, const QString &caption,
                                            const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

void DesignerFileDialogs::PrepareSaveDialog(QFileDialog &dialog, const QString &filter)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(DefaultSuffixOf(filter));
    // The option is a negative one: false keeps the question about overwriting switched on.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // Qt's own dialog adds the default suffix before it asks about
    // overwriting; a desktop's native dialog need not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
}

QString DesignerFileDialogs::DefaultSuffixOf(const QString &filter)
{
    // The first pattern in parentheses: "*.juxscript" of "Scripts (*.juxscript *.txt)".
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\s*([^\\s;)]+)"));
    // Accepts only a star, a dot and one plain word: "*.juxscript" gives "juxscript", while "*.*"
    // and "*.tar.gz" do not match and give an empty suffix, so nothing is added to the typed name.
    static const QRegularExpression plainSuffix(QStringLiteral("^\\*\\.(\\w+)$"));
    const QString pattern = firstPattern.match(filter).captured(1);
    return plainSuffix.match(pattern).captured(1);
}

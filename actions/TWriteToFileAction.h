#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QByteArray>

// Appends one line (its text and CR LF) to a text file, or starts the file
// anew with it. With Lock the line is written under the program's write lock,
// so lines of scripts that run at the same time never mix.
class TWriteToFileAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Rewrite, Encoding, Lock")
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(bool Rewrite MEMBER Rewrite)
    Q_PROPERTY(TFileEncoding Encoding MEMBER Encoding)
    Q_PROPERTY(bool Lock MEMBER Lock)

public:
    // feAnsi: the program's legacy code page (Windows-1252 unless Shared.ini
    // names another), since the readers of such files expect it; a character
    // it lacks becomes "?". feUtf8: UTF-8, and a new or rewritten file starts
    // with the byte order mark.
    enum TFileEncoding { feAnsi, feUtf8 };
    Q_ENUM(TFileEncoding)

    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpWriteToFile; }
    static int GetImageIndex() { return 152; }

    QString FileName;
    QString Text;
    bool Rewrite = false;
    TFileEncoding Encoding = feAnsi;
    bool Lock = false;

    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    // Writes the line to the file at path: a file that is new or rewritten
    // gets mark (if any) and line in one write, an existing one the line in
    // one append.
    void WriteLine(const QString &path, const QByteArray &mark, const QByteArray &line) const;
};

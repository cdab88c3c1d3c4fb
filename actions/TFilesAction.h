#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "core/files/FileUtils.h"

#include <QMutex>

// Runs its children once for every file that its Source names: one file, or
// a folder and a mask ("C:\In\*.csv"), with or without the sub-folders. The
// current file's full path is the value "FileName".
class TFilesAction : public TJuxIteratorBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Sort, Descending")
    Q_PROPERTY(QString Source MEMBER Source)
    Q_PROPERTY(bool IncludeSubFolders MEMBER IncludeSubFolders)
    Q_PROPERTY(TFilesSort Sort MEMBER Sort)
    Q_PROPERTY(bool Descending MEMBER Descending)

public:
    // The spelling of fsTIme is the one stored scripts hold.
    enum TFilesSort { fsName, fsTIme, fsSize };
    Q_ENUM(TFilesSort)

    using TJuxIteratorBase::TJuxIteratorBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFiles; }
    static int GetImageIndex() { return 34; }

    QString Source;
    bool IncludeSubFolders = false;
    TFilesSort Sort = fsName;
    bool Descending = false;

    // The files a source names, as paths of this system with their
    // attributes: the file itself when it names an existing file, else the
    // files of its folder part that match its name part.
    static QList<FoundFile> ListFiles(const QString &source, bool includeSubFolders);
    // Names ascending ignore letter case; names descending compare
    // character codes. Equal keys keep the order of the list.
    static void SortFiles(QList<FoundFile> &files, TFilesSort sort, bool descending);

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    void SetFileName(const QString &fileName);

    mutable QMutex m_mutex;
    QString FFileName;
};

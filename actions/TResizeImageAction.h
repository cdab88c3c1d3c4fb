#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QSize>

// Resizes an image file in place, in the same format.
class TResizeImageAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "NewWidth, NewHeight, KeepAspectRatio")
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(int NewWidth MEMBER NewWidth)
    Q_PROPERTY(int NewHeight MEMBER NewHeight)
    Q_PROPERTY(bool KeepAspectRatio MEMBER KeepAspectRatio)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpResizeImage; }
    static int GetImageIndex() { return 28; }

    QString FileName;
    int NewWidth = 300;
    int NewHeight = 300;
    bool KeepAspectRatio = false;

    void Execute() override;
    const NameRules &GetNameRules() const override;

    // The size an image of size becomes: NewWidth × NewHeight, or with
    // KeepAspectRatio the longer side set and the other in proportion,
    // rounded to the nearest integer, halves to even.
    QSize TargetSize(const QSize &size) const;
};

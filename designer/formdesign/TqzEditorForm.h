#pragma once

#include <QWidget>

// A window that edits part of a design beside the object inspector; the
// designer calls Change after properties changed.
class TqzEditorForm : public QWidget
{
    Q_OBJECT

public:
    explicit TqzEditorForm(QWidget *Parent = nullptr);

    virtual void Change() {}
};

#pragma once

#include <QPlainTextEdit>

#include <functional>

class TJuxtornScript;

// The Debug info tab: the variables and lines of the paused action, or the
// comment of the selected one. Its popup jumps to the action named at the
// caret (or by the selection).
class DebugInfoView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DebugInfoView(QWidget *parent = nullptr);

    std::function<TJuxtornScript *()> Script;
    // Selects the action of that name, remembering the jump.
    std::function<void(const QString &name)> OnGoto;

    // The name the popup offers to jump to: the action named by the
    // selection or at the caret, cut before its first "."; empty when the
    // script has no such action.
    QString GotoName() const;
    // The popup as it opens now.
    QMenu *CreatePopup();

private:
    void showPopup(const QPoint &position);
};

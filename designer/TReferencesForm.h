#pragma once

#include <QWidget>

#include <functional>

class QListWidget;
class QListWidgetItem;

// A tool window listing the actions that refer to one action; a double
// click or Enter on a row goes to that action. Several may be open; each
// frees itself when closed.
class TReferencesForm : public QWidget
{
    Q_OBJECT

public:
    // goTo is called with a row's action name; images holds each row's
    // picture in the action images (-1: none).
    TReferencesForm(const QString &name, const QStringList &names, const QList<int> &images,
                    std::function<void(const QString &)> goTo, QWidget *parent = nullptr);

    QListWidget *List() const { return lbReferences; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void goToItem(QListWidgetItem *item);

    QListWidget *lbReferences;
    std::function<void(const QString &)> m_goTo;
};

#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>

// The two-column name/value grid of the editors and dialogs: each row is a
// line "name=value" of Strings(); names are unique keys and only values are
// edited in place. The grid announces each in-place editor it creates, so
// the owner can attach the editor popup to it, and carries the clipboard
// commands out through that editor while one exists.
class TqzValueListEditor : public QTableWidget
{
    Q_OBJECT

public:
    explicit TqzValueListEditor(QWidget *parent = nullptr);

    void SetTitles(const QString &keyTitle, const QString &valueTitle);

    QStringList Strings() const;
    void SetStrings(const QStringList &lines);

    // The row of a name (letter case ignored); -1 when there is none.
    int FindRow(const QString &name) const;
    QString Value(const QString &name) const;
    // Sets the value under a name, adding a row at the end for a new name.
    void SetValue(const QString &name, const QString &value);

    // The current in-place editor; nullptr while none exists.
    QLineEdit *EditList() const { return m_editList; }

    void Cut();
    void Copy();
    void Paste();

signals:
    void OnCreateEditor(TqzValueListEditor *Sender);

private:
    friend class ValueListEditorDelegate;
    void editorCreated(QLineEdit *editor);
    void setRow(int row, const QString &name, const QString &value);

    QPointer<QLineEdit> m_editList;
};

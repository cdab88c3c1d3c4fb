#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;

// The base dialog of step-by-step wizards: a stack of pages of which one is
// shown, an information line at the top, "< &Previous", "&Next >" (or
// "&Finish" on the last step) and "&Cancel" at the bottom, and a caption
// that counts the steps. A page takes part while it is enabled: a disabled
// page is skipped and not counted. Derived wizards put their controls on
// the start page, add further pages and override the hooks; the base
// decides the page order, the step count and the button texts. The dialog
// answers Accepted from Finish, Rejected from CancelWizard, Escape or
// closing the window.
class TWizardForm : public QDialog
{
    Q_OBJECT

public:
    explicit TWizardForm(QWidget *parent = nullptr);

    // The 1-based position of the active page among the enabled pages.
    int Step() const;
    // The number of enabled pages.
    int StepCount() const;

    // The first page, present in every wizard.
    QWidget *StartPage() const { return m_startPage; }
    // Appends an empty page named Name and answers it.
    QWidget *AddPage(const QString &Name);
    QStackedWidget *Pages() const { return m_pages; }

    QString Info() const;
    void SetInfo(const QString &Text);

    // What the buttons do.
    void Next();
    void Previous();
    void Cancel();

protected:
    // Hooks, called by the base in the order its navigation states.
    // FromPage and ToPage are 1-based positions in the page stack, disabled
    // pages counted.
    virtual void UpdateCaption();
    virtual void UpdateButtons();
    virtual void BeforePageChange(int FromPage, int ToPage, bool Forward);
    virtual void AfterPageChange(int FromPage, int ToPage, bool Forward);
    virtual void InitPages();
    virtual void Finish();
    virtual void CancelWizard();
    virtual bool CanGoNext();

    // The caption as designed, remembered when the dialog is first shown.
    QString FCaption;

    void showEvent(QShowEvent *event) override;

private:
    bool PageTakesPart(int Index) const;
    void ChangePage(int ToIndex, bool Forward);
    void FocusActivePage();

    QLabel *m_info;
    QStackedWidget *m_pages;
    QWidget *m_startPage;
    QPushButton *m_previous;
    QPushButton *m_next;
    QPushButton *m_cancel;
    bool m_captionKept = false;
};

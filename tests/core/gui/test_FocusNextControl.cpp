/*
 * Checks where FocusNextControl sends the focus: to a control named by the caller, otherwise to
 * the next usable tab stop, and from the end of a tab page to another page. Each test builds a
 * small form, shows it and reads the focused child or the current page after the call.
 */
#include "core/gui/FocusNextControl.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

class TestFocusNextControl : public QObject
{
    Q_OBJECT

private slots:
    void namedControlTakesTheFocus()
    {
        QWidget form;
        auto *first = new QLineEdit(&form);
        auto *other = new QLineEdit(&form);
        form.show();
        FocusNextControl(first, other);
        QCOMPARE(form.focusWidget(), other);
    }

    void skipsControlsThatAreNoTabStopsAndWraps()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *a = new QLineEdit;
        auto *b = new QLineEdit;
        auto *c = new QLineEdit;
        auto *disabled = new QLineEdit;
        layout->addWidget(a);
        layout->addWidget(b);
        layout->addWidget(disabled);
        layout->addWidget(c);
        // A control that takes focus by click alone is no tab stop, and a disabled one can't take
        // the focus. From a the search therefore passes b and disabled and ends at c; from c it
        // wraps round to a.
        b->setFocusPolicy(Qt::ClickFocus);
        disabled->setEnabled(false);
        form.show();

        FocusNextControl(a);
        QCOMPARE(form.focusWidget(), c);
        FocusNextControl(c);
        QCOMPARE(form.focusWidget(), a);
    }

    void lastControlOfAPageTurnsToTheNextVisiblePage()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *tabs = new QTabWidget;
        layout->addWidget(tabs);
        auto *page1 = new QWidget;
        auto *page2 = new QWidget;
        auto *page3 = new QWidget;
        auto *only = new QLineEdit(page1);
        new QLineEdit(page2);
        new QLineEdit(page3);
        tabs->addTab(page1, "one");
        tabs->addTab(page2, "two");
        tabs->addTab(page3, "three");
        // A hidden page must be passed over: from page 0 the next one is 2, and from page 2, the
        // last, it goes round to 0.
        tabs->setTabVisible(1, false);
        form.show();

        FocusNextControl(only);
        QCOMPARE(tabs->currentIndex(), 2);
        tabs->setCurrentIndex(2);
        FocusNextControl(page3->findChild<QLineEdit *>());
        QCOMPARE(tabs->currentIndex(), 0);
    }
};

QTEST_MAIN(TestFocusNextControl)
#include "test_FocusNextControl.moc"

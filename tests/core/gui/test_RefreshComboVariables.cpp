/*
 * Checks that a combo box is refilled from the variables a script's actions offer, without losing
 * the text the user had chosen. Each test puts stub actions into a script, prepares the box and
 * calls RefreshComboVariables, then compares the entries with the order in which the actions were
 * added.
 */
#include "core/gui/RefreshComboVariables.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"

#include <QComboBox>
#include <QTest>

namespace {

// An action offering the one value "Value".
class ValueAction : public TJuxScriptAction
{
public:
    using TJuxScriptAction::TJuxScriptAction;
    void Execute() override {}
    void GetVariables(QStringList &sl) override { sl.append(objectName() + ".Value"); }
};

void add(TJuxtornScript &script, const QString &name)
{
    auto *action = new ValueAction(&script);
    // The name must be set before the variables are asked for, since GetVariables builds its entry
    // from it: "Orders" offers "Orders.Value".
    action->setObjectName(name);
    script.Add(action);
}

QStringList items(const QComboBox &combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list.append(combo.itemText(i));
    return list;
}

} // namespace

class TestRefreshComboVariables : public QObject
{
    Q_OBJECT

private slots:
    void refillsAndSelectsTheKeptText()
    {
        TJuxtornScript script;
        add(script, "Orders");
        add(script, "Lines");
        QComboBox combo;
        combo.addItems({"Old.Value", "Lines.Value"});
        combo.setCurrentIndex(1);
        RefreshComboVariables(script, &combo);
        // Lines.Value was at index 1 among the old entries too, so the text is compared as well as
        // the list.
        QCOMPARE(items(combo), QStringList({"Orders.Value", "Lines.Value"}));
        QCOMPARE(combo.currentText(), QString("Lines.Value"));

        combo.setCurrentIndex(0);
        // Deleting the action also takes it out of the script, so its variable is missing from the
        // next refill.
        delete script.ActionByName("Orders");
        RefreshComboVariables(script, &combo);
        QCOMPARE(items(combo), QStringList({"Lines.Value"}));
        QCOMPARE(combo.currentIndex(), -1); // the kept text is gone
    }

    void anEditableBoxKeepsTypedText()
    {
        TJuxtornScript script;
        add(script, "Orders");
        QComboBox combo;
        combo.setEditable(true);
        combo.setEditText("%Typed.Value%");
        RefreshComboVariables(script, &combo);
        QCOMPARE(items(combo), QStringList({"Orders.Value"}));
        // Typed text matches no entry, so no index is selected, yet the edit field still shows it.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.currentText(), QString("%Typed.Value%"));
    }
};

QTEST_MAIN(TestRefreshComboVariables)
#include "test_RefreshComboVariables.moc"

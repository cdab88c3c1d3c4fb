/*
 * Checks the arithmetic behind a ruler and the widget that draws it. The scale tests build a
 * RulerScale from a range, a pixel length and the room a number needs, then compare its step,
 * ticks and conversions with values worked out by hand. The widget tests change a TqzrRuler
 * through its setters and read back its state or the pixels it paints.
 */
#include "report/preview/RulerScale.h"
#include "report/preview/TqzRuler.h"

#include <QImage>
#include <QtTest>

class RulerTest : public QObject
{
    Q_OBJECT

private slots:
    void longUnitIsTheFirstStepWithRoomForItsNumber_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("labelExtent");
        QTest::addColumn<int>("longUnit");
        // 100 units: pixels per unit = pixels / 100.
        QTest::newRow("2 px, 30 px label") << 200 << 30 << 20;
        // Ten units at 2 pixels take exactly the 20 pixels asked for, so a step that just fits is
        // accepted. With a 30 pixel label 10 falls short and 20 is chosen.
        QTest::newRow("exactly room") << 200 << 20 << 10;
        QTest::newRow("wide ruler") << 3000 << 30 << 1;
        QTest::newRow("1 px, 30") << 100 << 30 << 50;
        QTest::newRow("0.5 px, 30") << 50 << 30 << 100;
        QTest::newRow("0.1 px, 30") << 10 << 30 << 500;
    }
    void longUnitIsTheFirstStepWithRoomForItsNumber()
    {
        QFETCH(int, pixels);
        QFETCH(int, labelExtent);
        QFETCH(int, longUnit);
        QCOMPARE(RulerScale(0, 100, 0, 0, pixels, labelExtent).LongUnit(), longUnit);
    }

    void ticksOfAHundredUnitsAtTwoPixelsEach()
    {
        const RulerScale scale(0, 100, 0, 0, 200, 30);
        QCOMPARE(scale.PixPerUnit(), 2.0);
        QCOMPARE(scale.NumberOfUnits(), 5);
        QList<int> numbers;
        QList<int> halves;
        // Half ticks are compared by place: at 2 pixels a unit, position 20 stands for unit 10.
        // Neither end of the range gets a tick.
        for (const RulerScale::Tick &tick : scale.Ticks()) {
            if (tick.Long)
                numbers.append(tick.Value);
            else
                halves.append(tick.Position / 2);
        }
        QCOMPARE(numbers, (QList<int>{20, 40, 60, 80}));
        QCOMPARE(halves, (QList<int>{10, 30, 50, 70, 90}));
    }

    void unitsAndPixels()
    {
        // 110 units share 220 pixels, 2 pixels each: unit 0 lands on (0 + 10) * 2 = 20 and 5.5 on
        // 15.5 * 2 = 31.
        const RulerScale scale(0, 100, 10, 0, 220, 30);
        QCOMPARE(scale.UnitToPix(0), 20);
        QCOMPARE(scale.UnitToPix(5.5), 31);
        QCOMPARE(scale.PixToUnit(0), 1 / 2.0 - 10);
        // An empty range leaves nothing to scale by, so the answer is 0.
        QCOMPARE(RulerScale(0, 0, 0, 0, 100, 30).PixToUnit(5), 0.0);
    }

    void startEqualToEndIsRefused()
    {
        TqzRuler ruler;
        ruler.SetRulerEnd(100);
        ruler.SetRulerStart(100);
        QCOMPARE(ruler.RulerStart(), 0);
        ruler.SetRulerStart(50);
        QCOMPARE(ruler.RulerStart(), 50);
        ruler.SetRulerEnd(50);
        QCOMPARE(ruler.RulerEnd(), 100);
        QCOMPARE(ruler.size(), QSize(265, 33));
        QCOMPARE(ruler.HairPosition(), -100);
    }

    void theHairLineIsPaintedFromState()
    {
        TqzRuler ruler;
        ruler.show();
        ruler.SetDrawPositionHair(true);
        ruler.SetHairPosition(100);
        // Repeating a position must leave the line visible; a line drawn by inverting pixels would
        // vanish here.
        ruler.SetHairPosition(100);
        const auto hairPixels = [&] {
            const QImage image = ruler.grab().toImage();
            int red = 0;
            for (int y = 0; y < image.height(); ++y)
                red += image.pixelColor(100, y) == QColor(Qt::red);
            return red;
        };
        QVERIFY(hairPixels() > 20);
        ruler.SetDrawPositionHair(false);
        ruler.SetDrawPositionHair(true);
        QVERIFY(hairPixels() > 20);
        ruler.SetDrawPositionHair(false);
        QCOMPARE(hairPixels(), 0);
    }
};

QTEST_MAIN(RulerTest)
#include "test_Ruler.moc"

#include "platform/forms/Units.h"
#include "support/TestSupport.h"

#include <QColor>

using namespace platform;

// Twips and colours as the tables give them.
class TestUnits : public QObject {
    Q_OBJECT
private slots:
    void coloursAreBlueGreenRed_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("solid") << 0x00C0FFC0u << QColor(0xC0, 0xFF, 0xC0);
        QTest::newRow("liquid") << 0x00C0C0FFu << QColor(0xFF, 0xC0, 0xC0);
        QTest::newRow("gas") << 0x00FF8080u << QColor(0x80, 0x80, 0xFF);
        QTest::newRow("title") << 0x00800000u << QColor(0x00, 0x00, 0x80);
        QTest::newRow("button shadow") << kButtonShadow << QApplication::palette().color(QPalette::Dark);
        QTest::newRow("button highlight") << kButtonHighlight << QApplication::palette().color(QPalette::Light);
    }

    void coloursAreBlueGreenRed()
    {
        QFETCH(uint, value);
        QTEST(toQColor(value), "expected");
    }

    void twipsToPixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("cell") << 615 << 41;
        QTest::newRow("client width") << 11610 << 774;
        QTest::newRow("odd") << 1695 << 113;
        QTest::newRow("rounds half up") << 8 << 1;
        QTest::newRow("rounds down") << 7 << 0;
    }

    void twipsToPixels()
    {
        QFETCH(int, twips);
        QTEST(px(twips), "pixels");
    }
};

QUORVANE_TEST_MAIN(TestUnits)
#include "tst_units.moc"

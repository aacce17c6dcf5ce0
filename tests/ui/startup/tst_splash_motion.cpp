// The splash window's path over the screen, in twips, tick by tick.

#include "ui/startup/splash_motion.h"

#include <QtTest>

class TestSplashMotion : public QObject
{
    Q_OBJECT

private slots:
    void path_data();
    void path();
    void timeline_data();
    void timeline();
};

namespace {

constexpr float width = 7605;
constexpr float height = 4515;

SplashMotion after(int ticks, float screenWidth, float screenHeight)
{
    SplashMotion motion = splashStart(screenWidth, screenHeight, width, height);
    for (int tick = 0; tick < ticks; ++tick)
        motion = splashTick(motion, width, height);
    return motion;
}

} // namespace

// clang-format off
void TestSplashMotion::path_data()
{
    QTest::addColumn<float>("screenWidth");
    QTest::addColumn<float>("screenHeight");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");

    // 1024 x 768 pixels at 15 twips to the pixel: centred, half to even.
    QTest::newRow("centred") << 15360.f << 11520.f << 3877.5f << 3502.f;
    // A screen smaller than the window places it partly off the screen.
    QTest::newRow("small screen") << 6000.f << 3000.f << -802.5f << -758.f;
}
// clang-format on

// From the centre it climbs to the right at every tick, and hands over where
// the slide ended.
void TestSplashMotion::path()
{
    QFETCH(float, screenWidth);
    QFETCH(float, screenHeight);
    QFETCH(float, left);
    QFETCH(float, top);
    SplashMotion motion = after(0, screenWidth, screenHeight);
    QCOMPARE(motion.left, left);
    QCOMPARE(motion.top, top);
    for (int tick = 1; tick <= 26; ++tick) {
        const SplashMotion next = splashTick(motion, width, height);
        QVERIFY2(next.left > motion.left, qPrintable(QString::number(tick)));
        if (tick < 26)
            QVERIFY2(next.top < motion.top, qPrintable(QString::number(tick)));
        else
            QCOMPARE(next.top, motion.top);
        QCOMPARE(next.tickCount, tick);
        motion = next;
    }
}

void TestSplashMotion::timeline_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("loaded") << 0 << 100 << false;
    QTest::newRow("tick 20") << 20 << 100 << false;
    QTest::newRow("tick 21") << 21 << 1 << false;
    QTest::newRow("tick 25") << 25 << 1 << false;
    QTest::newRow("tick 26") << 26 << 1 << true;
}

void TestSplashMotion::timeline()
{
    QFETCH(int, ticks);
    QFETCH(int, interval);
    QFETCH(bool, handedOver);
    const SplashMotion motion = after(ticks, 15360, 11520);
    QCOMPARE(motion.intervalMs, interval);
    QCOMPARE(motion.handedOver, handedOver);
}

QTEST_APPLESS_MAIN(TestSplashMotion)
#include "tst_splash_motion.moc"

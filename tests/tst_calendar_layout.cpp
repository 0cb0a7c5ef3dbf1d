#include <QTest>
class TestCalendarLayout : public QObject
{
    Q_OBJECT
};
QTEST_APPLESS_MAIN(TestCalendarLayout)
#include "tst_calendar_layout.moc"

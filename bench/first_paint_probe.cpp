// Ends a start-up measurement at the first complete paint of the program's
// window: reports the wall-clock time and the peak resident memory, and
// (under callgrind) dumps the instruction count from process start to then.
// Linked into a benchmark beside an unchanged main(): it hooks itself in as
// the application object is made.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QWidget>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <ctime>

namespace {

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window's own paint event opens the pass that paints all its
        // children and flushes them; the queued report runs once it is done.
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            QMetaObject::invokeMethod(this, &FirstPaintProbe::Report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Report()
    {
        CALLGRIND_DUMP_STATS_AT("first-paint");
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("first_paint_ns=%lld vmhwm_kib=%ld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, PeakResidentKiB());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    static long PeakResidentKiB()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        return -1;
    }

    bool seen_ = false;
};

void InstallFirstPaintProbe()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstPaintProbe(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintProbe)

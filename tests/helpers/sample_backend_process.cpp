#include "sample_backend_process.h"

#include "core/env.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

SampleBackendProcess::~SampleBackendProcess()
{
    m_process.kill();
    m_process.waitForFinished();
}

bool SampleBackendProcess::start()
{
    const QString program = qEnvironmentVariable("VTX_BUILD_DIR") + QStringLiteral("/bin/sample_backend");
    // Tests that do not ask for a catalog size get a short catalog: the full one is for people
    // running the app, and every test signing in would otherwise sync hundreds of products.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("VTX_SAMPLE_CATALOG_SIZE")))
        environment.insert(QStringLiteral("VTX_SAMPLE_CATALOG_SIZE"), QStringLiteral("20"));
    // The same for the orders and quotes of each account: 800 documents over the two years (600
    // orders) instead of 14,000, which every order list and analysis would otherwise total.
    if (!environment.contains(QStringLiteral("VTX_SAMPLE_ORDER_COUNT")))
        environment.insert(QStringLiteral("VTX_SAMPLE_ORDER_COUNT"), QStringLiteral("800"));
    // And 300 quotes by each of the three makers instead of 2,200.
    if (!environment.contains(QStringLiteral("VTX_SAMPLE_QUOTE_COUNT")))
        environment.insert(QStringLiteral("VTX_SAMPLE_QUOTE_COUNT"), QStringLiteral("300"));
    m_process.setProcessEnvironment(environment);
#ifdef Q_OS_LINUX
    // A test that crashes never runs its destructor: the back-end goes with it instead of
    // serving on, and spending CPU, after it.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    m_process.start(program, {QStringLiteral("--port"), QStringLiteral("0")});
    if (!m_process.waitForStarted())
        return false;
    if (!QTest::qWaitFor([this] { return m_process.canReadLine(); }, 10000))
        return false;
    const auto match =
        QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(QString::fromUtf8(m_process.readLine()));
    if (!match.hasMatch())
        return false;
    Env::load();
    QByteArray text;
    for (const QString &key : Env::keys()) {
        QString value = Env::value(key);
        value.replace(QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:\\d+")),
                      QStringLiteral("http://127.0.0.1:") + match.captured(1));
        text += (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
    }
    Env::loadFromText(text);
    return true;
}

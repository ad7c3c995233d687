#include "constants/app_fonts.h"

#include "core/app_workers.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <iterator>
#include <mutex>

namespace {
const char *const uiFontFiles[] = {
    ":/assets/fonts/Inter-Regular.otf",
    ":/assets/fonts/Inter-Medium.otf",
    ":/assets/fonts/Inter-SemiBold.otf",
    ":/assets/fonts/Inter-Bold.otf",
};
constexpr const char *iconFontFile = ":/assets/fonts/MaterialIcons-Regular.ttf";

struct Registration {
    // The files read into the font database, on whichever thread asks first.
    std::once_flag read;
    QStringList fileFamilies; // the first family of each file, in file order; empty when it failed
    QFuture<void> reading;    // the worker's reading, when startRegistering() started one
    // The rest is the UI thread's.
    bool done = false;
    bool ok = false;
    QString iconFamily;
};

Registration &registration()
{
    static Registration r;
    return r;
}

QString addFont(const QString &path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList{} : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

// The font database's functions may be called from any thread.
void readFiles(Registration &r)
{
    std::call_once(r.read, [&r] {
        // The system's fonts are listed first. A font added before that list exists is read once
        // when added and once more when the list is made, and the faces then drawn come partly
        // from the app's files and partly from same-named system fonts: listed first, the app's
        // files are read once and are the ones drawn.
        (void)QFontDatabase::families();
        for (const char *file : uiFontFiles)
            r.fileFamilies.append(addFont(QString::fromLatin1(file)));
        r.fileFamilies.append(addFont(QString::fromLatin1(iconFontFile)));
    });
}
} // namespace

void AppFonts::startRegistering()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    Registration &r = registration();
    if (r.done || r.reading.isValid())
        return;
    r.reading = AppWorkers::run([&r] { readFiles(r); });
    // The font database goes with the application object: the reading ends before it.
    qAddPostRoutine([] { registration().reading.waitForFinished(); });
}

bool AppFonts::ensureRegistered()
{
    Registration &r = registration();
    if (r.done)
        return r.ok;
    // The font database needs a GUI application; QGuiApplication::instance() is also a plain
    // core application's.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    readFiles(r); // waits for a worker that is reading them
    r.done = true;
    r.ok = !r.fileFamilies.contains(QString());
    QString uiFamilyName;
    for (qsizetype i = 0; i < qsizetype(std::size(uiFontFiles)) && uiFamilyName.isEmpty(); ++i)
        uiFamilyName = r.fileFamilies.at(i);
    // The shipped face answers to the app's own family name.
    if (!uiFamilyName.isEmpty())
        QFont::insertSubstitution(QString::fromLatin1(uiFamily), uiFamilyName);
    r.iconFamily = r.fileFamilies.constLast();
    return r.ok;
}

void AppFonts::reloadSystemFonts()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    ensureRegistered();
    Registration &r = registration();
    // Qt reads the system's font list once, and again only once the application fonts change:
    // the app's files are taken out, the list read anew, and the files added after it as at start.
    QFontDatabase::removeAllApplicationFonts();
    (void)QFontDatabase::families();
    QStringList families;
    for (const char *file : uiFontFiles)
        families.append(addFont(QString::fromLatin1(file)));
    families.append(addFont(QString::fromLatin1(iconFontFile)));
    r.fileFamilies = families;
    r.ok = !families.contains(QString());
    r.iconFamily = families.constLast();
}

QString AppFonts::iconFamily()
{
    ensureRegistered();
    return registration().iconFamily;
}

QFont AppFonts::iconFont(int pixelSize)
{
    QFont font(iconFamily());
    font.setPixelSize(qMax(1, pixelSize));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QFont AppFonts::uiFont(qreal pointSize, int weight)
{
    ensureRegistered();
    QFont font(QString::fromLatin1(uiFamily));
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QFont AppFonts::uiPixelFont(int pixels, int weight, qreal letterSpacing)
{
    QFont font = uiFont(10, weight);
    font.setPixelSize(pixels);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

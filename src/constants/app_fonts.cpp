#include "constants/app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {
const char *const uiFontFiles[] = {
    ":/assets/fonts/Inter-Regular.otf",
    ":/assets/fonts/Inter-Medium.otf",
    ":/assets/fonts/Inter-SemiBold.otf",
    ":/assets/fonts/Inter-Bold.otf",
};
constexpr const char *iconFontFile = ":/assets/fonts/MaterialIcons-Regular.ttf";

struct Registration {
    bool done = false;
    bool ok = false;
    QString iconFamily;
};

Registration &registration()
{
    static Registration r;
    return r;
}

QString addFont(const QString &path, bool &ok)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList{} : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        ok = false;
        return {};
    }
    return families.first();
}
} // namespace

bool AppFonts::ensureRegistered()
{
    Registration &r = registration();
    if (r.done)
        return r.ok;
    // The font database needs a GUI application; QGuiApplication::instance() is also a plain
    // core application's.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    r.done = true;
    r.ok = true;
    QString uiFamilyName;
    for (const char *file : uiFontFiles) {
        const QString family = addFont(QString::fromLatin1(file), r.ok);
        if (uiFamilyName.isEmpty())
            uiFamilyName = family;
    }
    // The shipped face answers to the app's own family name.
    if (!uiFamilyName.isEmpty())
        QFont::insertSubstitution(QString::fromLatin1(uiFamily), uiFamilyName);
    r.iconFamily = addFont(QString::fromLatin1(iconFontFile), r.ok);
    return r.ok;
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

/*
 * Builds a centred column that stands in for a picture: the photo icon, then a caption unless only
 * the image is wanted, then a retry hint with its icon if an error is flagged. The colours are
 * read from the app's styles while building and written into the parts, so a widget already built
 * keeps them.
 */
#include "error_image.h"

#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "l10n/text_accessors.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QColor errorImageTextColor()
{
    return styles().colors().textColor;
}

QLabel *errorImageCaption(const QString &text, const QColor &color, double size, QFont::Weight weight, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    QFont font(QString::fromLatin1(AppFonts::uiFamily));
    font.setPixelSize(qRound(size));
    font.setWeight(weight);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(color)));
    label->setAlignment(Qt::AlignCenter);
    // A caption wider than its box (a long translation in a small tile) goes on over a second
    // line instead of losing its first and last letters at the box's edges.
    label->setWordWrap(true);
    return label;
}

// The icon family and size go into the label's own style sheet, because a font named by a style
// sheet wins over one set with setFont().
QLabel *errorImageGlyph(const QString &name, double size, const QColor &color, QWidget *parent)
{
    auto *label = PlainLabel::make(name, parent);
    label->setStyleSheet(QStringLiteral("font-family: \"%1\"; font-size: %2px; color: %3; background: transparent;")
                             .arg(AppFonts::iconFamily())
                             .arg(qRound(size))
                             .arg(AppColors::toCss(color)));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

QWidget *errorImage(double height, double width, const ErrorImageOptions &options, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("errorImage"));
    // QWIDGETSIZE_MAX is Qt's own value for no limit: that side is left unfixed and the
    // surrounding layout decides it. The two sides are tested separately, so a height of 120 can
    // go with a free width.
    if (width < QWIDGETSIZE_MAX)
        box->setFixedWidth(qRound(width));
    if (height < QWIDGETSIZE_MAX)
        box->setFixedHeight(qRound(height));
    if (!options.onlyImage) {
        // Labels are QFrames too, so the selector names the object to keep the tint and the
        // rounding off them.
        box->setStyleSheet(QStringLiteral("QFrame#errorImage { border-radius: 14px; background: %1; }")
                               .arg(AppColors::toCss(AppColors::withOpacity(errorImageTextColor(), 0.1))));
    }
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    auto *picture = PlainLabel::make(box);
    const int side = qRound(options.imageSize);
    picture->setPixmap(styles().icons().photo.pixmap(side, errorImageTextColor(), box->devicePixelRatioF()));
    picture->setFixedSize(side, side);
    picture->setScaledContents(true);
    picture->setStyleSheet(QStringLiteral("background: transparent;"));
    picture->setObjectName(QStringLiteral("picture"));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    if (!options.onlyImage) {
        auto *text = errorImageCaption(Tr::constantImageNotFound(), options.textColor.value_or(errorImageTextColor()),
                                       options.textSize, QFont::Medium, box);
        text->setObjectName(QStringLiteral("caption"));
        column->addWidget(text);
    }
    // Independent of onlyImage: a bare picture with an error still gets the hint and the icon.
    if (options.error) {
        auto *hint = errorImageCaption(Tr::constantTapToRetry(), errorImageTextColor(), 15, QFont::Normal, box);
        hint->setObjectName(QStringLiteral("retryHint"));
        column->addWidget(hint);
        auto *icon = errorImageGlyph(styles().icons().refresh.glyph(), 22, errorImageTextColor(), box);
        icon->setObjectName(QStringLiteral("retryIcon"));
        column->addWidget(icon);
    }
    column->addStretch(1);
    return box;
}

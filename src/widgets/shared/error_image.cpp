/*
 * Builds the placeholder shown in place of a picture: a framed box whose centred column holds a
 * photo icon, then optionally a caption and a retry hint with its glyph. The two options are
 * independent, so a box with only the image still gets the retry hint when there is an error. The
 * box only displays the hint; reacting to a tap is left to the caller.
 */
#include "error_image.h"

#include "l10n/text_accessors.h"
#include "presentations/root/shell_styles.h"
#include "presentations/root/shell_texts.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace ShellStyles;

namespace {
QLabel *caption(const QString &text, const QColor &color, double size, QFont::Weight weight, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font(fontFamily());
    font.setPixelSize(qRound(size));
    font.setWeight(weight);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(color)));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The glyph is plain label text; glyphCss gives it its size and colour.
QLabel *glyph(const QString &name, double size, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(name, parent);
    label->setStyleSheet(glyphCss(qRound(size), color));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

QWidget *errorImage(double height, double width, const ErrorImageOptions &options, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("errorImage"));
    // A side at or above QWIDGETSIZE_MAX, infinity included, means no limit and leaves the layout
    // to decide. A smaller one is fixed to whole pixels, so 120.6 becomes 121.
    if (width < QWIDGETSIZE_MAX)
        box->setFixedWidth(qRound(width));
    if (height < QWIDGETSIZE_MAX)
        box->setFixedHeight(qRound(height));
    if (!options.onlyImage) {
        // The selector names the box because QLabel is a QFrame too: a bare QFrame rule would give
        // the labels inside their own ground and rounding.
        box->setStyleSheet(QStringLiteral("QFrame#errorImage { border-radius: 14px; background: %1; }")
                               .arg(css(withOpacity(textColor(), 0.1))));
    }
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    auto *picture = new QLabel(box);
    const int side = qRound(options.imageSize);
    picture->setPixmap(styles().icons().photo.pixmap(side, textColor(), box->devicePixelRatioF()));
    picture->setFixedSize(side, side);
    // Whatever pixel size the pixmap has for this screen's ratio, it is scaled to fill the fixed
    // square.
    picture->setScaledContents(true);
    picture->setStyleSheet(QStringLiteral("background: transparent;"));
    picture->setObjectName(QStringLiteral("picture"));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    if (!options.onlyImage) {
        auto *text = caption(Tr::constantImageNotFound(), options.textColor.value_or(textColor()),
                             options.textSize, QFont::Medium, box);
        text->setObjectName(QStringLiteral("caption"));
        column->addWidget(text);
    }
    if (options.error) {
        auto *hint = caption(Tr::constantTapToRetry(), textColor(), 15, QFont::Normal, box);
        hint->setObjectName(QStringLiteral("retryHint"));
        column->addWidget(hint);
        auto *icon = glyph(Icons::refresh(), 22, textColor(), box);
        icon->setObjectName(QStringLiteral("retryIcon"));
        column->addWidget(icon);
    }
    column->addStretch(1);
    return box;
}

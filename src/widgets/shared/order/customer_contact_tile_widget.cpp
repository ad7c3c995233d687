/*
 * Builds a two-row contact entry entirely in its constructor. A hover flag owns the only changing
 * state, the visibility of the copy button, and a press hands the value to
 * CustomerContactCardWidget::copy(). The texts are fixed once built, so a changed contact needs a
 * new tile.
 */
#include "customer_contact_tile_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/shared/order/customer_order_tile_parts.h"
#include "widgets/shared/widgets/customer_analysis_shared_global_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CustomerContactTileWidget::CustomerContactTileWidget(const QString &caption, const QString &value, Kind kind,
                                                     QWidget *parent)
    : QWidget(parent), m_caption(caption), m_value(value)
{
    // The callback reads m_copy when it runs, not now, so the button made further down has to
    // exist before the first hover change is reported.
    m_hover = new VDHoverFlag(this, [this](bool on) { m_copy->setVisible(on); });
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    auto *top = new QHBoxLayout();
    top->setSpacing(6);
    // Whatever is neither email nor mobile falls through to the WhatsApp icon, so a new Kind needs
    // its own branch here.
    const AppIcon &icon = kind == Kind::email ? icons.email : kind == Kind::mobile ? icons.person : icons.whatsapp;
    auto *glyph = PlainLabel::make(this);
    glyph->setPixmap(icon.pixmap(AppTypeScale::subtitle, colors.mutedTextColor, devicePixelRatioF()));
    glyph->setFixedSize(AppTypeScale::subtitle, AppTypeScale::subtitle);
    top->addWidget(glyph);
    top->addWidget(CustomerOrderTileParts::label(caption, colors.mutedTextColor, 400, AppTypeScale::toggle, this));
    top->addStretch(1);
    column->addLayout(top);
    auto *bottom = new QHBoxLayout();
    bottom->setSpacing(8);
    bottom->addWidget(CustomerOrderTileParts::label(value, colors.textColor, 400, AppTypeScale::control, this));
    m_copy = new VDTertiaryTextButton(QString(), this);
    m_copy->setIconGlyph(icons.copy.glyph());
    m_copy->setIconSize(AppTypeScale::subtitle);
    m_copy->setColorProperty([](const VDButtonState &) { return styles().colors().mutedTextColor; });
    m_copy->setEnabledCursor(Qt::PointingHandCursor);
    // The press handler holds its own copy of the text and so does not depend on this tile's
    // members.
    const QString copied = value;
    m_copy->setOnPressed([copied] { CustomerContactCardWidget::copy(copied); });
    // Keeps its place while hidden, so the card does not move under the pointer.
    QSizePolicy keep = m_copy->sizePolicy();
    // Qt layouts normally give a hidden widget no space.
    keep.setRetainSizeWhenHidden(true);
    m_copy->setSizePolicy(keep);
    m_copy->hide();
    bottom->addWidget(m_copy);
    bottom->addStretch(1);
    column->addLayout(bottom);
}

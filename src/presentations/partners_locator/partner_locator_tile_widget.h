#pragma once

#include "widgets/base/vd_hover_flag.h"

#include "data/models/remote/partner_locator/partner_locator_single_partner_remote_model.h"

#include <QFrame>
#include <QPointer>

#include <QCoroTask>

#include <optional>

class QLabel;
class QToolButton;

// One partner's card: logo, name, flag and country, then its specializations, expertise,
// industry, partnership and address. A click opens the partner's web site; the copy button
// (shown while the pointer is over a card with a logo) copies the partner as text.
class PartnerLocatorTileWidget final : public QFrame {
    Q_OBJECT
public:
    PartnerLocatorTileWidget(const PartnerLocatorSinglePartnerRemoteModel &partner, const QString &query,
                             QWidget *parent = nullptr);

    // The text the copy button puts on the clipboard.
    [[nodiscard]] static QString copyText(const PartnerLocatorSinglePartnerRemoteModel &partner);
    // The address a click opens: an http(s) address as it is, a bare host with "https://";
    // anything else (another scheme, a path) none.
    [[nodiscard]] static std::optional<QUrl> websiteAddress(const std::optional<QString> &website);
    // The height the card takes at a width (the grid asks it before building the card).
    [[nodiscard]] static int heightFor(const PartnerLocatorSinglePartnerRemoteModel &partner, int width);

    [[nodiscard]] bool isHovered() const { return m_hover->isOn(); }
    [[nodiscard]] QToolButton *copyButton() const { return m_copy; }
    void copyToClipboard();
    void openWebsite();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> loadLogo(QString address);

    PartnerLocatorSinglePartnerRemoteModel m_partner;
    QLabel *m_logo = nullptr;
    QToolButton *m_copy = nullptr;
    VDHoverFlag *m_hover = nullptr;
};

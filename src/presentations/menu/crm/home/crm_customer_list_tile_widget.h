#pragma once

#include "data/models/entities/crm/crm_tab_entities.h"
#include "data/models/remote/crm/crm_lead_remote_model.h"
#include "presentations/menu/crm/home/crm_customer_list_columns.h"

#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class HoverTooltip;
class VDDropDownController;
class VDDropdownWidget;
class VDTertiaryTextButton;
struct CrmLeadRowMenuActions;

// One customer row of the CRM customer list: number (or pick box), company name with its label
// dots, country, lock, account manager, status, last follow-up and last contact, painted in the
// list's columns. While the pointer is over it, a button at its end opens the row's action menu,
// which also opens on a right click. A tap opens the customer's details on the CRM navigator and
// folds the result back; while a multi-lead action runs, a tap picks or unpicks the row; in
// label selection, it ticks or unticks the row for the label.
//
// The list keeps only the visible rows and binds them to other leads while scrolling (bind()).
class CrmCustomerListTileWidget final : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString tabValue;
        std::optional<QString> searchText;
        CrmCustomerListColumns columns;
        // A row of a label's customers: a round mark in place of the number, ticked by
        // isChecked; a tap hands the lead to onToggled; no label dots, no menu.
        bool labelSelection = false;
        std::function<bool(const CrmLeadRemoteModel &)> isChecked;
        std::function<void(const CrmLeadRemoteModel &)> onToggled;
        std::function<void(const CrmLabelRemoteModel &)> onLabelPressed;
        std::function<void(const CrmLeadRemoteModel &)> onLeadRemoved;
        std::function<void(const CrmLeadRemoteModel &)> onLeadUpdated; // the list keeps its copy
    };

    explicit CrmCustomerListTileWidget(Config config, QWidget *parent = nullptr);
    ~CrmCustomerListTileWidget() override;

    void bind(int index, const CrmLeadRemoteModel &lead);
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] const CrmLeadRemoteModel &lead() const { return m_lead; }
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] bool isMenuOpen() const { return m_menuOpen; }
    // The button that opens the row's menu; none before the row first showed it.
    [[nodiscard]] QWidget *actionButton() const;
    [[nodiscard]] VDDropdownWidget *menu() const { return m_menu; }
    // The eight lock and status fields of `lead` copied into the row's lead.
    void copyLockAndStatus(const CrmLeadRemoteModel &lead);
    // The distinct label colours in order of first appearance, and the strip's width.
    [[nodiscard]] static QList<QColor> labelDotColors(const QList<CrmLabelRemoteModel> &labels);
    [[nodiscard]] static qreal labelStripWidth(int dots);
    // Makes one more block of face memory ready for a windowful of rows as wide as the widest
    // window shown: false once all are. For idle time before a list opens, one a turn:
    // the first list's faces then take touched memory, as later lists' take what earlier ones left.
    static bool prepareFaceMemory();
    // The lock icon with its card, and the anchor of the labels' chips; none when not shown.
    [[nodiscard]] QWidget *lockAnchor() const { return m_lockAnchor; }
    [[nodiscard]] QWidget *labelsAnchor() const { return m_labelsAnchor; }
    [[nodiscard]] HoverTooltip *labelsTooltip() const;
    // The tooltip of the cell under `pos` (lock dates, labels, follow-up, a text cut short), empty
    // for none.
    [[nodiscard]] QString tooltipAt(const QPoint &pos) const;
    // The row's face as painted now: drawn again only when what it shows changed, else the
    // drawing kept from the last paint (`reused` tells which). The face is what paintEvent shows.
    [[nodiscard]] QPixmap face(bool *reused = nullptr);
    // The face drawn afresh, without the kept drawing.
    [[nodiscard]] QPixmap freshFace();
    // A tap on the row (what a click does).
    void activate();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateButton();
    void refreshMenu();
    [[nodiscard]] CrmLeadRowMenuActions menuActions();
    [[nodiscard]] QRect cellRect(CrmCustomerListColumns::Kind kind) const;
    class RowPainter;
    void paintRow(QPainter &painter);
    // The cells of the row: the number (or the pick mark), the company with its label dots, the
    // country, the lock and the follow-up.
    void paintNumber(RowPainter &row);
    void paintCompany(RowPainter &row);
    void paintCountry(RowPainter &row);
    void paintLock(RowPainter &row);
    void paintFollowUp(RowPainter &row);
    // What the face shows beyond the bound lead: the view flags, the marks read from the
    // controller or the label's changes, the reminder's colour, the language and the palette.
    [[nodiscard]] QList<QVariant> faceState() const;
    // Draws the face into `pixmap`, into its memory when it has the face's size.
    void drawFace(QPixmap &pixmap);
    // The lock icon with its card (and glow), and the labels' chips over the label dots: child
    // widgets of the face, made again when the lead's lock or labels change.
    void buildLockAnchor();
    void buildLabelsAnchor();
    void placeAnchors();
    [[nodiscard]] QRect labelStripRect() const;
    // Where the partner icon, the follow-up's note icon and the reminder dot are drawn; an
    // invalid rectangle for a row without a partner icon.
    [[nodiscard]] QRect partnerIconRect() const;
    [[nodiscard]] QRect noteIconRect() const;
    // The width of the company name's box: the partner icon follows it.
    [[nodiscard]] int nameBoxWidth() const;
    // The whole text of the cell under `pos` where the row shows it cut to an ellipsis (the
    // company, the country's name, the account manager, a status chip, the last contact); empty
    // where it shows whole.
    [[nodiscard]] QString cutTextAt(const QPoint &pos) const;
    [[nodiscard]] QRectF reminderDotRect() const;
    // The reminder's colour and remark on the Reminder tab; none without a scheduled follow-up.
    [[nodiscard]] std::optional<CRMReminderRemarkEntity> reminderRemark() const;

    Config m_config;
    int m_index = 0;
    CrmLeadRemoteModel m_lead;
    bool m_hovered = false;
    bool m_menuOpen = false;
    bool m_keepButton = false;
    QWidget *m_face = nullptr;
    VDDropdownWidget *m_menu = nullptr;
    VDDropDownController *m_controller = nullptr;
    VDTertiaryTextButton *m_button = nullptr;
    QPointer<QWidget> m_lockAnchor;
    QPointer<QWidget> m_labelsAnchor;
    QPointer<HoverTooltip> m_labelsTooltip;
    bool m_anchorsBuilt = false;
    // The face as last drawn, for the lead bound then (m_faceLead counts the binds and copies)
    // and the state it was drawn in.
    QPixmap m_faceCache;
    quint64 m_faceLead = 0;
    quint64 m_faceCacheLead = 0;
    QList<QVariant> m_faceCacheState;
};

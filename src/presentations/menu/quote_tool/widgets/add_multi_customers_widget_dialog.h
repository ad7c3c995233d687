#pragma once

#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"
#include "presentations/menu/quote_tool/widgets/customer_info_entity.h"

#include "presentations/menu/quote_tool/widgets/shell_form_card.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

class AddMultiCustomersTableViewWidget;
class AddMultiCustomersTextfieldWidget;
class AppLoadingScreen;
class VDPopupBox;
class QVBoxLayout;

// The bulk customer import: a card with the title, the template download and the close button
// over the paste view while no rows exist, and over the rows' table once they do. Its state
// lives in a controller registered under the dialog's tag for as long as the dialog is open.
class AddMultiCustomersWidgetDialog final : public ShellFormCard {
    Q_OBJECT
public:
    struct Params {
        // Makes the controller's registration unique: the opening time in microseconds.
        QString tag;
        // The saved customers go to the working quote (its customer block opened the dialog).
        bool forWorkingQuote = false;
        // Any caller's hand-over of the new customers' ids, after a save.
        std::function<void(const QStringList &ids)> onSaved;
    };

    explicit AddMultiCustomersWidgetDialog(Params params, QWidget *parent = nullptr);
    ~AddMultiCustomersWidgetDialog() override;

    // Shows the dialog over the window of `context` until it closes.
    static QCoro::Task<void> open(QWidget *context, Params params);
    // After a save: announces it, hands the ids to the caller and, for the working quote, makes
    // the first new customer its customer when a look-up by the first row's e-mail finds that id.
    // A failed look-up is announced on its own; the customers stay saved.
    static QCoro::Task<void> applySaved(QStringList ids, QList<CustomerInfoEntity> rows, bool forWorkingQuote,
                                        std::function<void(const QStringList &ids)> onSaved);

    [[nodiscard]] AddMultiCustomersWidgetController *controller() const { return m_controller; }
    [[nodiscard]] AddMultiCustomersTextfieldWidget *pasteView() const { return m_paste; }
    [[nodiscard]] AddMultiCustomersTableViewWidget *tableView() const { return m_table; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    // The template menu while it is open, under the download button.
    [[nodiscard]] VDPopupBox *downloadMenu() const;
    void showDownloadOptions();
    void hideDownloadOptions();
    // Writes the template of the kind ("txt" or "xlsx") into the Downloads folder and announces it.
    void downloadFile(const QString &kind);
    void close();

signals:
    void finished();

protected:
    void closeCard() override { close(); }
    // While a save runs, the shell's Escape and presses beside the card leave it open.
    [[nodiscard]] bool shellMayClose() const override { return !m_isLoading; }
    void fitInDialog() override;

private:
    void showBody();
    void setLoading(bool loading);

    Params m_params;
    QString m_registeredTag;
    QPointer<AddMultiCustomersWidgetController> m_controller;
    QVBoxLayout *m_bodyHost = nullptr;
    AddMultiCustomersTextfieldWidget *m_paste = nullptr;
    AddMultiCustomersTableViewWidget *m_table = nullptr;
    AppLoadingScreen *m_loading = nullptr;
    QPointer<VDPopupBox> m_menu;
    QWidget *m_downloadButton = nullptr;
    bool m_isLoading = false;
};

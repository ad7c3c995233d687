#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class AppLoadingScreen;
class VDPrimaryTextButton;
class VDSecondaryTextButton;
namespace textfields {
class VDTextField;
}

// The paste view of the bulk customer import: a large field for pasted or uploaded text with
// Upload, Reset and Add. Add reads the text into rows and appends them to the import's rows;
// Upload adds a ".txt" or ".xlsx" file's text after a blank line. Every new view starts empty.
class AddMultiCustomersTextfieldWidget final : public QWidget {
    Q_OBJECT
public:
    // onAdded runs after Add appended its rows (the "Add more" dialog closes itself with it).
    explicit AddMultiCustomersTextfieldWidget(std::function<void()> onAdded = {}, QWidget *parent = nullptr);
    ~AddMultiCustomersTextfieldWidget() override;

    // Where Upload asks for a file: the platform's picker unless a test put its own.
    using FilePicker = std::function<std::optional<QString>(QWidget *context)>;
    static void setFilePicker(FilePicker picker);

    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    QCoro::Task<void> onAddPressed();
    QCoro::Task<void> onUploadPressed();
    void onResetPressed();

private:
    void setBusy(bool busy);

    std::function<void()> m_onAdded;
    textfields::VDTextField *m_field = nullptr;
    AppLoadingScreen *m_loading = nullptr;
    bool m_busy = false;
};

#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class PartnerFormDropDownSelector;
namespace custom {
class VDTextField;
}

// A telephone number with its dial code: the code picked from the countries list, the number
// typed as digits (spaces dropped). A pasted "+971 50 123 4567" sets both parts, and reports
// them like typing does.
class PartnerFormPhoneField final : public QWidget {
    Q_OBJECT
public:
    PartnerFormPhoneField(const QString &label, const QString &hint, QWidget *parent = nullptr);

    void setCode(const std::optional<QString> &code);
    [[nodiscard]] std::optional<QString> code() const { return m_code; }
    // Sets the number without reporting it.
    void setNumber(const QString &number);
    [[nodiscard]] QString number() const;
    void setOnNumberChanged(std::function<void(const QString &)> onChanged) { m_onNumber = std::move(onChanged); }
    void setOnCodeChanged(std::function<void(const std::optional<QString> &)> onChanged) { m_onCode = std::move(onChanged); }
    void setValidator(std::function<std::optional<QString>(const QString &)> validator);

    // What Ctrl+V in the number does with `pasted`.
    void paste(const QString &pasted);

    [[nodiscard]] custom::VDTextField *numberField() const { return m_number; }
    [[nodiscard]] PartnerFormDropDownSelector *codeSelector() const { return m_codes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshCodes();

    PartnerFormDropDownSelector *m_codes = nullptr;
    custom::VDTextField *m_number = nullptr;
    std::optional<QString> m_code;
    std::function<void(const QString &)> m_onNumber;
    std::function<void(const std::optional<QString> &)> m_onCode;
};

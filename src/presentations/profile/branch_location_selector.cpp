/*
 * Keeps a list of chosen branch values in step with a row of check boxes and hands the whole list
 * to a callback after each toggle.
 */
#include "branch_location_selector.h"

#include "controllers/profile/profile_controller.h"
#include "presentations/profile/profile_style.h"

#include <QCheckBox>
#include <QHBoxLayout>

BranchLocationSelector::BranchLocationSelector(const QStringList &initialLocations,
                                               std::function<void(const QStringList &)> onChanged, QWidget *parent)
    : QWidget(parent), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("BranchLocationSelector"));
    // Values are trimmed, lowered and kept once, so " Main " and "main" give a single "main".
    for (const QString &value : initialLocations)
        if (!value.trimmed().isEmpty() && !m_selected.contains(value.trimmed().toLower()))
            m_selected.append(value.trimmed().toLower());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ProfileStyle::defaults().gridSpacing);
    for (const ProfileNameValueEntity &location : ProfileController::getBranchLocations()) {
        auto *box = new QCheckBox(location.name, this);
        box->setObjectName(QStringLiteral("branch_") + location.value);
        // Set before the signal is connected, so the initial ticks are not reported as changes.
        box->setChecked(m_selected.contains(location.value));
        connect(box, &QCheckBox::toggled, this, [this, value = location.value](bool on) {
            // Removing first rules out duplicates and puts a newly ticked value last: ticking b in
            // [a, c] gives [a, c, b].
            m_selected.removeAll(value);
            if (on)
                m_selected.append(value);
            if (m_onChanged)
                m_onChanged(m_selected);
        });
        row->addWidget(box);
        m_boxes.append(box);
    }
    row->addStretch(1);
}

BranchLocationSelector::~BranchLocationSelector() = default;

/*
 * Builds the stack in which a CRM panel switches its states and the page it shows after a failed
 * load. crmRetryPage makes the page from its options; crmCustomerDetailsRetryPage fills those in
 * for a customer's details and adds the page to the caller's stack.
 */
#include "crm_retry_page.h"

#include "constants/app_spacing.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"

#include <QStackedWidget>
#include <QVBoxLayout>

QStackedWidget *crmStatesStack(QWidget *panel)
{
    // The layout is installed on `panel` itself, so the panel must not have one already.
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto *stack = new QStackedWidget(panel);
    column->addWidget(stack);
    return stack;
}

QWidget *crmRetryPage(const CrmRetryPageOptions &options, QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(options.objectName);
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    NoResultFoundWidget::Options picture;
    // With no size given, the default already in `picture` is written back.
    picture.imageSize = options.imageSize.value_or(picture.imageSize);
    picture.message = options.message;
    column->addWidget(new NoResultFoundWidget(picture, page), 0, Qt::AlignHCenter);
    column->addSpacing(options.gap);
    auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), page);
    retry->setObjectName(options.retryObjectName);
    retry->setOnPressed(options.onRetry);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

QWidget *crmCustomerDetailsRetryPage(const QString &objectName, const QString &retryObjectName,
                                     std::function<void()> onRetry, QStackedWidget *stack)
{
    // The values are matched by position, so they must keep the field order of
    // CrmRetryPageOptions: 160 is the image size, pageBreak the gap.
    QWidget *page = crmRetryPage({objectName, retryObjectName, 160, Tr::constantFailedToLoadTheCustomerDetails(),
                                  AppSpacing::pageBreak, std::move(onRetry)},
                                 stack);
    stack->addWidget(page);
    return page;
}

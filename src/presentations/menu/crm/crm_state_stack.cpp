/*
 * Gives the owner a layout without margins that holds one empty stack, owned by the owner.
 */
#include "crm_state_stack.h"

#include <QStackedWidget>
#include <QVBoxLayout>

QStackedWidget *crmStateStack(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    auto *stack = new QStackedWidget(owner);
    column->addWidget(stack);
    return stack;
}

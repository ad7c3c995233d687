#include "single_image_viewer_widget.h"

SingleImageViewerWidget::SingleImageViewerWidget(SingleImageViewerArgs args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
}

SingleImageViewerWidget::~SingleImageViewerWidget() = default;

QCoro::Task<void> SingleImageViewerWidget::open(QWidget *, SingleImageViewerArgs)
{
    co_return;
}

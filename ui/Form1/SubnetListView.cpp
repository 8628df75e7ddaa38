/*
 * Defines the subnet list view's constructor, which passes the parent to QListView, and its clear
 * method.
 */
#include "SubnetListView.h"

namespace quorvel {

SubnetListView::SubnetListView(QWidget* parent) : QListView(parent) {}

void SubnetListView::clear() {}

} // namespace quorvel

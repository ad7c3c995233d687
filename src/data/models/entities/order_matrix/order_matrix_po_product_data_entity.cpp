/*
 * Numbers new records from an atomic counter starting at 1; a copied record keeps its key.
 */
#include "order_matrix_po_product_data_entity.h"

#include <atomic>

namespace {
std::atomic<quint64> poProductNextKey{1};
}

OrderMatrixPOProductDataEntity::OrderMatrixPOProductDataEntity() : key(poProductNextKey.fetch_add(1)) {}

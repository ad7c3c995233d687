#pragma once

#include "data/models/entities/quote_tool/quote_single_product_model.h"

// A line inside a quote snapshot: the working-quote line itself, kept as it stands.
using QuoteProductEntity = QuoteSingleProductModel;

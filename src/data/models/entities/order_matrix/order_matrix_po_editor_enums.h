#pragma once

// The order values the PO editor works with, until the order records provide them. Values in
// declaration order; the wire texts are below.
enum class OrderMatrixPOCurrencyEnum { usd, aed, rmb, inr };
enum class OrderMatrixPOExworkEnum { dubai, china, india };
enum class OrderPaymentStatus { pending, partial, received };
enum class OrderProductStatusEnum { open, partial, completed };

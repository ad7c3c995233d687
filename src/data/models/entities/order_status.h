#pragma once

// Status of an order.
enum class OrderStatus { open, partial, completed, cancelled };

// Payment status of an order.
enum class OrderPaymentStatus { pending, partial, received };

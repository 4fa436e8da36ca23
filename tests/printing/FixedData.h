#pragma once
// Rows and selections the fixed-position layouts are tested on.
#include <string>
#include <vector>

#include "CertificateFixture.h"

namespace testsupport {

// Two orders of client 10, each with one invoice of three composition rows:
// order 1 (load list 500, vehicle "CAMINHAO BAU FRIGORIFICO", invoice 45871)
// with product 1 "COSTELA BOVINA" in two parts of 60 and 40 % of its weight
// and product 2 with a factor 2 on its quantity; order 2 (load list 501,
// plate RAP2E45, seal 0078850, invoice 45872) with product 3, which has only
// a billing description, and products 4 and 5. The orders' observations are
// the texts given.
void AddTwoInvoices(CertificateFixture& f, const std::string& observacao1 = {}, const std::string& observacao2 = {});

// n rows of one product each on order 1, invoice 45871 (products 1..n).
void AddInvoiceRows(CertificateFixture& f, int n);

// Selects the orders' rows in the orders grid, as the user does.
void SelectOrders(CertificateFixture& f, const std::vector<long long>& orders);

// The orders under key 0 of VORLA.CLAUSULA_IN, in order.
std::vector<long long> KeyZero(CertificateFixture& f);

// Whether any production lot carries a document.
bool AnyLotMarked(CertificateFixture& f);

// A text of n characters of words of six letters, without a blank at its ends.
std::string Words(int n);

}  // namespace testsupport

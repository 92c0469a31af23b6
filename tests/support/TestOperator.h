#pragma once

#include <QString>

#include "CurrentOperator.h"

// Makes a plain operator the current one, as a login would: the name, the
// trainee scope (0 all, 1 own, 2 listed salesmen) and the payment-audit right.
inline void loginAs(const QString& name, int traineeScope = 0, bool mayAudit = false) {
    OperatorValues op;
    op.name = name;
    op.traineeScope = traineeScope;
    op.canAuditPayments = mayAudit;
    setCurrentOperator(op);
}

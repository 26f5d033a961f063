#pragma once

#include "controltable.h"

#include "app/screenid.h"

#include <array>
#include <vector>

// One of the two certificates.
struct CertificateSpec {
    ScreenId screen;
    const char *caption;
    QSize client; // twips
    const char *nameLabel;
    const char *totalLabel;
    std::array<const char *, 4> frameLines;
    std::vector<ControlSpec> controls; // stacking order
};

const CertificateSpec &certificateSpec(ScreenId screen);

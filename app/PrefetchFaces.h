#pragma once

#include "FacePath.h"
#include "FacePrefetch.h"
#include "StretchImage.h"
#include "Unit1.h"
#include "Unit2.h"

// Starts decoding the 24 faces at the sizes the dice and the overview paint
// them, so that the first roll over large photos is as quick as later ones.
inline void prefetchFaces(FacePrefetch &prefetch, const TForm1 &main, const TForm2 &overview) {
    prefetch.start(allFacePaths(),
                   {main.findChild<StretchImage *>(QStringLiteral("YellowDie"))->deviceSize(),
                    overview.images[0]->deviceSize()});
}

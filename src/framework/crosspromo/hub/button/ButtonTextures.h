#pragma once

#include "framework/crosspromo/network/BicubicTexture2DProcessor.h"

// The hub button resizes its icons with the drawer's filter.
namespace Kelto::KeltoNetwork::Hub::Button::Textures {

using CrossPromo::Textures::BicubicTexture2DProcessor;
using CrossPromo::Textures::ITexture2DProcessor;

}

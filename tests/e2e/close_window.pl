#!/usr/bin/perl
# close_window.pl WINDOW: asks the window on $DISPLAY to close, as a window
# manager's close button does (the ICCCM's WM_DELETE_WINDOW message).
use strict;
use warnings;
use X11::Protocol;

my $fenetre = shift @ARGV or die "usage: $0 WINDOW\n";
my $x = X11::Protocol->new();
my $message = $x->pack_event(
    name   => 'ClientMessage',
    window => $fenetre,
    type   => $x->atom('WM_PROTOCOLS'),
    format => 32,
    data   => pack('L5', $x->atom('WM_DELETE_WINDOW'), 0, 0, 0, 0));
$x->SendEvent($fenetre, 0, 0, $message);
$x->GetInputFocus();    # a round trip: the message has left once it returns

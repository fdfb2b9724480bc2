# Reads raw CD audio (44.1 kHz, 16-bit little-endian stereo) and prints, one a line, each span
# of sound as its start and length in milliseconds: 10 ms windows whose loudest sample reaches
# 30 % of the loudest of the whole, gaps shorter than 50 ms joined. A held note of a steady
# instrument stays well above that level, and a stopped one falls below it within tens of ms.
use strict;
use warnings;

binmode STDIN;
my @peaks;
while (read(STDIN, my $window, 441 * 4) == 441 * 4) {
    my $peak = 0;
    for (unpack('s<*', $window)) {
        my $level = abs($_);
        $peak = $level if $level > $peak;
    }
    push @peaks, $peak;
}
my $loudest = 0;
for (@peaks) { $loudest = $_ if $_ > $loudest; }
exit 0 if $loudest < 100;
my @spans;
for my $i (0 .. $#peaks) {
    next if $peaks[$i] < 0.3 * $loudest;
    if (@spans && $i - $spans[-1][1] <= 5) {
        $spans[-1][1] = $i;
    } else {
        push @spans, [$i, $i];
    }
}
printf("%d %d\n", $_->[0] * 10, ($_->[1] - $_->[0] + 1) * 10) for @spans;

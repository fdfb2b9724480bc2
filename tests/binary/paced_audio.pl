# paced_audio.pl FILE: copies standard input into FILE no faster than a sound card plays CD audio
# (44.1 kHz, 16-bit stereo). Behind ALSA's file device it makes the synthesizer render in real
# time, so that the audio keeps the times at which the program sent its messages. FILE appears
# once the input has ended; until then it is FILE.part.
use strict;
use warnings;
use Time::HiRes qw(time sleep);

my $file = shift @ARGV;
open(my $out, '>:raw', "$file.part") or die "$file.part: $!";
binmode STDIN;
my $rate = 44100 * 4;
my ($start, $bytes) = (time, 0);
while (read(STDIN, my $buffer, $rate / 100)) {
    print $out $buffer;
    $bytes += length $buffer;
    my $ahead = $start + $bytes / $rate - time;
    sleep($ahead) if $ahead > 0;
}
close($out) or die "$file.part: $!";
rename("$file.part", $file) or die "$file: $!";

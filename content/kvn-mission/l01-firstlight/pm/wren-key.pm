from: wren
subject: the key

Password and key can be done
in either order, but never
both at once.

A decryption only gives you
17 seconds of trace, so start
it when nothing else is
running.

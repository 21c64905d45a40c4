from: wren
subject: money

Start with kestrel-mart:

crack kestrel-mart
decrypt kestrel-mart
connect kestrel-mart
transfer 1600

The transfer window shows how
much is left.
